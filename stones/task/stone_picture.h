// The SVG of a stones view: every stone as its interval over one number
// line, stacked so that none hides another, filled by the sign of its gain
// (the gain written beside it where there is room); the best chain and,
// with an answer, the stones the answer pays for, each in a lane of its
// own above; the listed stones underlined in the stack (solid: charged,
// dashed: free within another listed stone); the values and the checker's
// verdict in the caption.
//
// A statement's figure (`figure`): the caption's title lines left out and
// the line narrower, so that the text stays large where the figure is
// printed at the width of a page's text.
#pragma once
#include <string>

#include "stone_view.h"

std::string stones_picture(const StonesView& view, bool figure = false);
