#include "views/nextstep.h"

#include "core/text/texts.h"
#include "plan/ruzidedoc.h"

std::string NextStepText(const CRuZideDoc &doc) {
    if (!doc.Result().m_epochs.empty() || !doc.HoldsOrbits() || doc.Result().m_bNoneChosen)
        return {};
    // An almanac far from a window the user gave asks for another almanac; far from the
    // window the document was made with, it says nothing yet.
    if (doc.PlanGiven() && doc.FarAlmanacTime())
        return {};
    return texts::Tr("NextStep",
                     "已载入轨道数据，还没有预报。\n\n下一步：在 设置 > 设置观测站点及观测时段 "
                     "中设置（或确认）观测站点和观测时段，确认后即作预报。");
}
