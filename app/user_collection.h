// The collection folder that the desktop's launcher starts the program in:
// ${XDG_DATA_HOME:-~/.local/share}/versola, made on first use with a copy of the sample.
#pragma once

#include <string>

// $XDG_DATA_HOME/versola when XDG_DATA_HOME is an absolute path, else ~/.local/share/versola;
// empty when there is no home folder.
std::string UserCollectionFolder();

// The sample collection installed with the program, found from the folder that holds the
// program's binary: where the data folder lies relative to it is fixed when it is built.
std::string InstalledSample();

// The sample collection that belongs to a program binary installed at this path.
std::string SampleBeside(const std::string& program);

// Makes the user's collection folder when it is missing, copies the sample into it when it
// holds no versola.dat, and makes it the current folder. The user's own files there are never
// replaced, moved or removed. False, after a message, when the folder cannot be made or
// entered; a sample that cannot be copied is reported and the program goes on.
bool EnterUserCollection(const std::string& sample);
