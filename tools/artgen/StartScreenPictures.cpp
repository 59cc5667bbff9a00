#include "Catalogue.h"

namespace artgen {

void AddStartScreenPictures(std::vector<Picture>& /*pictures*/) {}

}  // namespace artgen
