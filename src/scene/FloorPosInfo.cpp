/*
 * Returns a fixed position for a factory and a floor number from two tables of ten entries. Init
 * puts the tables in PosDic; until it has run, GetPos answers from Factory1 for every factory.
 */
#include "scene/FloorPosInfo.h"

#include <algorithm>

// Entry 0 belongs to floor 1, and z falls with each further floor, so the order of the rows
// matters.
const FloorPosInfo::Layout FloorPosInfo::Factory1 = {{{2.0f, 0.04f, -0.23f},
                                                      {0.121f, 0.04f, -4.488f},
                                                      {3.524f, 0.04f, -7.68f},
                                                      {1.69f, 0.04f, -10.68f},
                                                      {0.018f, 0.04f, -15.606f},
                                                      {3.56f, 0.04f, -18.912f},
                                                      {1.752f, 0.04f, -22.85f},
                                                      {0.5f, 0.04f, -27.61f},
                                                      {3.67f, 0.04f, -30.24f},
                                                      {0.367f, 0.04f, -34.35f}}};

// Differs from Factory1 only in the entries for floors 3 and 4.
const FloorPosInfo::Layout FloorPosInfo::Factory2 = {{{2.0f, 0.04f, -0.23f},
                                                      {0.121f, 0.04f, -4.488f},
                                                      {3.76f, 0.04f, -7.82f},
                                                      {1.9f, 0.04f, -10.68f},
                                                      {0.018f, 0.04f, -15.606f},
                                                      {3.56f, 0.04f, -18.912f},
                                                      {1.752f, 0.04f, -22.85f},
                                                      {0.5f, 0.04f, -27.61f},
                                                      {3.67f, 0.04f, -30.24f},
                                                      {0.367f, 0.04f, -34.35f}}};

void FloorPosInfo::Init() {
    PosDic[1] = Factory1;
    PosDic[2] = Factory2;
}

// An unknown factory gets the layout of Factory1. Floor numbers out of range are clamped: 0 gives
// floor 1 and 12 gives floor 10. GetPos(2, 3) reads index 2 of Factory2, where x is 3.76.
glm::vec3 FloorPosInfo::GetPos(int factoryID, int floorNumber) const {
    auto it = PosDic.find(factoryID);
    const Layout& layout = it != PosDic.end() ? it->second : Factory1;
    return layout[static_cast<std::size_t>(std::clamp(floorNumber, 1, 10) - 1)];
}
