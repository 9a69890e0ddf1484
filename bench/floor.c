/* The floor of a borvale run: exactly its file work and nothing else. It reads the text file
 * whole, prints the three progress lines, and writes a 1080-byte and a 4150-byte file the way
 * borvale does (a nameless file, fsync, a link under a temporary name, rename over the target,
 * fsync of the directory), with no conversion at all.
 *
 *   floor TEXT PICTURE   (PICTURE without a directory part, at least five characters)
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int writeFile(const char *path, const unsigned char *data, size_t size) {
  int fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (write(fd, data, size) != (ssize_t)size || fsync(fd) != 0) return -1;
  char self[64], name[64];
  snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  snprintf(name, sizeof name, ".floor-%d.tmp", (int)getpid());
  if (linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) != 0 &&
      linkat(AT_FDCWD, self, AT_FDCWD, name, AT_SYMLINK_FOLLOW) != 0)
    return -1;
  close(fd);
  if (rename(name, path) != 0) return -1;
  int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || fsync(dir) != 0) return -1;
  close(dir);
  return 0;
}

int main(int argc, char **argv) {
  if (argc < 3) return 255;
  FILE *text = fopen(argv[1], "rb");
  if (text == NULL) return 255;
  struct stat info;
  if (fstat(fileno(text), &info) != 0) return 255;
  char *bytes = malloc((size_t)info.st_size + 1);
  if (bytes == NULL || fread(bytes, 1, (size_t)info.st_size, text) != (size_t)info.st_size) return 255;
  fclose(text);
  printf("Size of MonoMap is %d\n", 1008);

  static unsigned char tiPic[1080], bmp[4150];
  char name[600];
  snprintf(name, sizeof name, "%s.86i", argv[2]);
  printf("CheckSum %04x\n", 0x498);
  if (writeFile(name, tiPic, sizeof tiPic) != 0) return 255;
  printf("Sizeof BMPMAP is %d image_size %d\n", 118, 4032);
  snprintf(name, sizeof name, "%s.bmp", argv[2]);
  if (writeFile(name, bmp, sizeof bmp) != 0) return 255;
  free(bytes);
  return 0;
}
