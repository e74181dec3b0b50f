// Linear programming's picture: the graphical method of a problem in two variables (was: TopicPictures, the
// pictures of every topic, now each in its topic's own *_picture file).
#pragma once

#include "runs/LineprogRun.h"
#include "runs/Picture.h"

// The graphical method: the region, the constraint lines, the vertices with their labels, the level line
// through the optimum, the direction in which Z improves, the optimum, and the outcome as a note.
Picture LineprogPlot(const LineprogPicture& picture);
