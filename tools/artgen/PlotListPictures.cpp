#include "Catalogue.h"

namespace artgen {

void AddPlotListPictures(std::vector<Picture>& /*pictures*/) {}

}  // namespace artgen
