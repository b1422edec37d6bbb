// The one way tests make a temporary folder: a fresh folder under the system's temporary
// folder, removed with everything in it when the test is done.
#pragma once

#include <string>

class TempFolder {
  public:
    // Whether the folder is the current directory while it exists.
    enum class Enter { Yes, No };

    explicit TempFolder(Enter enter = Enter::Yes);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

    // The full path of a file in the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file in the folder with exactly these bytes.
    void Write(const std::string& name, const std::string& bytes) const;

    // The bytes of a file in the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;

    bool Exists(const std::string& name) const;

    // Leaves the folder (when it was entered) and removes it with everything in it, also
    // folders a test made unwritable; a failure to remove it fails the test. Done by the
    // destructor; a process that ends without destructors (a death test's child) calls it.
    void Remove();

  private:
    std::string path_;
    std::string previous_; // the current directory before, when the folder was entered
};
