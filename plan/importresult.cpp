#include "plan/importresult.h"

#include "core/texts.h"

std::string ImportResult::RefusalText() const {
    if (m_nRefusalLine > 0)
        return texts::Arg(texts::Tr("ImportResult", "%1，第 %2 行：%3"),
                          {m_file.m_strPath, std::to_string(m_nRefusalLine), m_strRefusal});
    return texts::Arg(texts::Tr("ImportResult", "%1：%2"), {m_file.m_strPath, m_strRefusal});
}
