#include "pictures.h"
std::vector<NamedPicture> DrawToolBarPictures() { return {}; }
