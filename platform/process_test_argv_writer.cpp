// Test helper of platform_process_test: writes each of its arguments after the
// first, followed by a NUL byte, to the file named by the first, through a
// temporary file renamed into place, so a waiting test never reads half of it.
// Exit status 0, or 2 when the file cannot be written.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string target = argv[1];
  const std::string temp = target + ".part";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) return 2;
  for (int i = 2; i < argc; ++i) {
    std::fputs(argv[i], out);
    std::fputc('\0', out);
  }
  if (std::fclose(out) != 0) return 2;
  return std::rename(temp.c_str(), target.c_str()) == 0 ? 0 : 2;
}
