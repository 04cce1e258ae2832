#include "cli/clihost.h"

#include "core/text/texts.h"

void CliHost::ShowMessage(std::string_view text, std::string_view title, MessageKind kind) {
    m_err << "trivora-plan-cli: ";
    if (kind == MessageKind::Warning)
        m_err << texts::Tr("CliHost", "警告：");
    else if (kind == MessageKind::Error)
        m_err << texts::Tr("CliHost", "错误：");
    if (!title.empty())
        m_err << title << ": ";
    m_err << text << '\n';
}

bool CliHost::AskYesNo(std::string_view text, std::string_view title) {
    ShowMessage(texts::Arg(texts::Tr("CliHost", "%1（回答：否）"), {text}), title,
                MessageKind::Info);
    return false;
}
