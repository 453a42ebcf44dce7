#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One table mission. Table "refdata/mission", keyed by MissionId.
class RefMission : public RefBase {
public:
    int MissionId = 0;
    ::MissionType MissionType = ::MissionType{};
    ::MissionMethod MissionMethod = ::MissionMethod{};
    int FactorId = 0;
    int Condition = 0;
    std::string Desc;
    ::RewardType RewardType = ::RewardType{};
    int RewardValue = 0;

    std::string GetFirstKeyName() const override { return "MissionId"; }
    std::string_view ClassName() const override { return "RefMission"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefMission> cacheMap;
    // Logs "error RefMission key:" + id and gives nothing when no row has the id.
    static const RefMission* GetRef(int id);
};
