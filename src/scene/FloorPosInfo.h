#pragma once

#include <glm/glm.hpp>

#include <array>
#include <map>

#include "framework/Singleton.h"

// Where each floor of a factory sits inside the factory's "Floors" object: the floors stack along
// -z and zig-zag in x. Two layouts exist; factories without their own use the first.
class FloorPosInfo : public Singleton<FloorPosInfo> {
public:
    using Layout = std::array<glm::vec3, 10>;

    void Init();
    // Floor number 1..10 of the factory (numbers outside are clamped into the table).
    glm::vec3 GetPos(int factoryID, int floorNumber) const;

    static const Layout Factory1;
    static const Layout Factory2;
    std::map<int, Layout> PosDic;
};
