// The temporary directory fixture.
#include "files/temp_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/descriptor.h"

namespace files_test {

// Gives a test its own empty directory and makes it the working directory, so the helpers below
// can take bare relative names. SetUp saves the old working directory before it changes to the new
// one, because TearDown has to go back there before it deletes the tree. The working directory
// belongs to the whole process, so two such tests cannot run at once in threads.
void TempDirectoryTest::SetUp() {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previous_ = cwd;
  std::string pattern = std::filesystem::temp_directory_path().string() + "/tallymoor-XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern must be writable, and directory_ is copied
  // from it only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
  ASSERT_EQ(chdir(directory_.c_str()), 0);
}

void TempDirectoryTest::TearDown() {
  ASSERT_EQ(chdir(previous_.c_str()), 0);
  std::filesystem::remove_all(directory_);
}

void TempDirectoryTest::write_file(const std::string& name, const std::string& bytes) const {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << name;
}

std::string TempDirectoryTest::read_file(const std::string& name) const {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempDirectoryTest::exists(const std::string& name) const {
  struct stat info;
  return stat(name.c_str(), &info) == 0;
}

void TempDirectoryTest::make_read_only(const std::string& name) const {
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
}

void TempDirectoryTest::make_directory(const std::string& name) const {
  ASSERT_EQ(mkdir(name.c_str(), 0777), 0);
}

void TempDirectoryTest::open_for_writing(files::Channels& channels, const std::string& name,
                                         int channel) const {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << name;
  channels.attach_output(channel, files::Descriptor(channels.file_system(), fd));
}

}  // namespace files_test
