// A fresh temporary directory made the current one for the length of a test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "files/channels.h"

namespace files_test {

class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `bytes` to the file `name` of the directory.
  void write_file(const std::string& name, const std::string& bytes) const;
  // The bytes of the file `name`.
  std::string read_file(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Turns the owner-write bit off.
  void make_read_only(const std::string& name) const;
  void make_directory(const std::string& name) const;
  // Creates the file `name` empty and puts it on the output `channel` of `channels`.
  void open_for_writing(files::Channels& channels, const std::string& name, int channel) const;

  std::string directory_;

 private:
  std::string previous_;
};

}  // namespace files_test
