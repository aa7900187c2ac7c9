#include <cstdio>

int main(int argc, char** argv) {
  std::printf("RedovorEd\n");
  return 0;
}
