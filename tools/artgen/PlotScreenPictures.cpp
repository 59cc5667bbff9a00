#include "Catalogue.h"

namespace artgen {

void AddPlotScreenPictures(std::vector<Picture>& /*pictures*/) {}

}  // namespace artgen
