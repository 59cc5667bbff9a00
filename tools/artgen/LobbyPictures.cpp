#include "Catalogue.h"

namespace artgen {

void AddLobbyPictures(std::vector<Picture>& /*pictures*/) {}

}  // namespace artgen
