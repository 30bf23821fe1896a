// components_draw [--figure] INPUT [ANSWER] > PICTURE.svg: a picture of a components
// test, for a jury that would rather look than read; see
// segment_picture.h for what it shows and draw_main.h for how a file it
// cannot draw is refused.
#include "draw_main.h"
#include "segment_picture.h"
#include "segment_view.h"

int main(int argc, char** argv)
{
    return draw_main(argc, argv, "components_draw", [](const std::string& input, const std::string* answer, bool figure) {
        return components_picture(view_components(input, answer), figure);
    });
}
