#include <cstdio>
int main() { std::fprintf(stderr, "usage: varntool COMMAND ...\n"); return 2; }
