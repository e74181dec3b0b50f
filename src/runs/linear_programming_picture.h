// Linear programming's picture: the graphical method of a problem in two variables (was: TopicPictures, the
// pictures of every topic, now each in its topic's own *_picture file).
#pragma once

#include <string>
#include <vector>

#include "methods/LineprogGeometry.h"
#include "runs/Picture.h"

// The graphical method's picture with its labels.
struct LinearProgrammingPicture {
    LpGraph graph;
    std::vector<std::string> lineLabels;    // per graph.lines: "x1 + 2x2 ≤ 8"
    std::vector<std::string> vertexLabels;  // per graph.vertices: "(2; 3), Z = 13"
    std::string levelLabel;                 // "2x1 + 3x2 = 13", empty without a level line
    std::string note;                       // the outcome in a sentence, e.g. that the region is unbounded
};


// The graphical method: the region, the constraint lines, the vertices with their labels, the level line
// through the optimum, the direction in which Z improves, the optimum, and the outcome as a note.
Picture LineprogPlot(const LinearProgrammingPicture& picture);
