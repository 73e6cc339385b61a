#include "pictures.h"
std::vector<NamedPicture> DrawCursorsAndIcon() { return {}; }
