// redovored-xls: reads the legacy .xls workbook named by its one argument with FreeXL and writes
// its sheets on its standard output as the program's reader expects them (sheet_reply.h). The
// program starts it for every .xls it reads and caps it (kit/shell/child_process.h): FreeXL
// crashes, reads past its buffers and grows without end on damaged files, and only this
// process pays for it.
#include <unistd.h>

#include <string>

#include "kit/shell/child_process.h"
#include "kit/spreadsheet/sheet_reply.h"
#include "kit/spreadsheet/xls_walk.h"

int main(int argc, char** argv) {
  kit::confineChild();
  if (argc != 2) ::_exit(2);
  kit::ReplyWriter writer(STDOUT_FILENO);
  std::string why;
  const bool written = kit::walkXls(argv[1], writer, &why) ? writer.finish() : writer.refuse(why);
  // No exit handler runs: what the library leaves allocated goes with the process.
  ::_exit(written ? 0 : 1);
}
