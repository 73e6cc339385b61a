// Program entry: hands over to the editor's WINMAIN.
int main(int, char **) { return 0; }
