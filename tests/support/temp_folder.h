// A fresh folder for one test, made the current directory while the test runs.
#pragma once

#include <string>

class TempFolder {
  public:
    TempFolder();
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

  private:
    std::string path_;
    std::string previous_;
};
