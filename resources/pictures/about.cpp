#include "pictures.h"
std::vector<NamedPicture> DrawAboutPictures() { return {}; }
