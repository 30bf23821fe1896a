// stones_draw [--figure] INPUT [ANSWER] > PICTURE.svg: a picture of a stones test,
// for a jury that would rather look than read; see stone_picture.h for
// what it shows and draw_main.h for how a file it cannot draw is refused.
#include "draw_main.h"
#include "stone_picture.h"
#include "stone_view.h"

int main(int argc, char** argv)
{
    return draw_main(argc, argv, "stones_draw", [](const std::string& input, const std::string* answer, bool figure) {
        return stones_picture(view_stones(input, answer), figure);
    });
}
