#include "Catalogue.h"

namespace artgen {

void AddStoryPictures(std::vector<Picture>& /*pictures*/) {}

}  // namespace artgen
