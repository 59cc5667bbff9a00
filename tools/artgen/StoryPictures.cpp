/*
 * Appends one catalogue entry for each story portrait, background and list picture: a resource
 * path, a size and a closure that returns the SVG text. Building the list draws nothing; the work
 * waits until a caller runs the closure.
 */
#include "Catalogue.h"
#include "StoryArt.h"

namespace artgen {

void AddStoryPictures(std::vector<Picture>& pictures) {
    using namespace story;
    for (const PortraitSet& set : PortraitSets()) {
        for (const PortraitFace& face : set.faces) {
            // The closure holds its own look and expression, because the vector from PortraitSets
            // is gone once the loop ends.
            pictures.push_back(
                {"Texture2D/Velkie/Plot/character/" + std::string(set.folder) + '/' + std::string(face.file),
                 kPortraitWidth, kPortraitHeight,
                 [look = set.look, expression = face.expression] { return Portrait(look(), expression); }});
        }
    }
    for (const Background& back : Backgrounds()) {
        pictures.push_back({"Texture2D/Velkie/Plot/back/" + std::string(back.file), kBackWidth, kBackHeight,
                            [draw = back.draw] {
                                Canvas canvas(kBackWidth, kBackHeight);
                                draw(canvas);
                                return canvas.Finish();
                            }});
    }
    for (const ListPicture& list : ListPictures()) {
        pictures.push_back({"Texture2D/Velkie/Plot/mask/" + std::string(list.file), kListWidth, kListHeight,
                            [draw = list.draw] {
                                // The drawing uses background coordinates, so it gets a canvas of
                                // background size before ShownAt brings it to list size.
                                Canvas canvas(kBackWidth, kBackHeight);
                                draw(canvas);
                                return ShownAt(canvas, kListWidth, kListHeight);
                            }});
    }
}

}  // namespace artgen
