#include "plan/fileresult.h"

#include <cerrno>
#include <iterator>
#include <string_view>
#include <system_error>

#include "core/text/texts.h"

std::string SystemReason(int err) {
    switch (err) {
    case ENOENT:
        return texts::Tr("FileResult", "文件或文件夹不存在");
    case EACCES:
    case EPERM:
        return texts::Tr("FileResult", "没有访问权限");
    case ENOSPC:
        return texts::Tr("FileResult", "磁盘空间不足");
    case EROFS:
        return texts::Tr("FileResult", "文件系统是只读的");
    case EISDIR:
        return texts::Tr("FileResult", "这是一个文件夹");
    case ENOTDIR:
        return texts::Tr("FileResult", "路径中的文件夹不存在");
    case EIO:
        return texts::Tr("FileResult", "输入输出错误");
    case EDQUOT:
        return texts::Tr("FileResult", "超出了磁盘配额");
    case EFBIG:
        return texts::Tr("FileResult", "文件太大");
    case EXDEV:
        return texts::Tr("FileResult", "不能跨文件系统移动文件");
    case ENAMETOOLONG:
        return texts::Tr("FileResult", "文件名太长");
    case EEXIST:
        return texts::Tr("FileResult", "文件已经存在");
    case EMFILE:
    case ENFILE:
        return texts::Tr("FileResult", "打开的文件太多");
    default:
        return std::generic_category().message(err);
    }
}

namespace {

std::string Count(std::uint64_t n) {
    return std::to_string(n);
}

// What a damaged native file's fault is called, one row a fault, so that no fault can go
// without its words. In a text %1 stands for the almanac the fault lies in ("第 3 个历书"), %2
// for the count the file's head gives, %3 for the schema number found and %4 for the fault's
// byte offset (the Chinese texts leave it out; the English of the command line gives it).
struct FaultTexts {
    ArchiveFault m_fault;
    const char *m_szText;
};

constexpr FaultTexts kFaultTexts[] = {
    {ArchiveFault::None, TRIVORA_TEXT("FileResult", "文件格式错误")},
    {ArchiveFault::Truncated,
     TRIVORA_TEXT("FileResult", "文件不完整，在%1处中断（文件头记载 %2 个历书）")},
    {ArchiveFault::NullElement, TRIVORA_TEXT("FileResult", "%1是空元素")},
    {ArchiveFault::ObjectReference, TRIVORA_TEXT("FileResult", "%1引用了前面的对象")},
    {ArchiveFault::UnknownClass, TRIVORA_TEXT("FileResult", "%1的类不是 CAlmanac")},
    {ArchiveFault::NameTooLong, TRIVORA_TEXT("FileResult", "%1的类名长度超过 63 字节")},
    {ArchiveFault::BadSchema, TRIVORA_TEXT("FileResult", "%1的版本号是 %3，不是 1")},
    {ArchiveFault::BadClassNumber, TRIVORA_TEXT("FileResult", "%1的类编号无效")},
    {ArchiveFault::NotFiniteValue, TRIVORA_TEXT("FileResult", "%1含有不是数的值（NaN 或无穷大）")},
    {ArchiveFault::ImpossibleEccentricity,
     TRIVORA_TEXT("FileResult", "%1的偏心率不在 0 与 1 之间")},
    {ArchiveFault::ImpossibleOrbit,
     TRIVORA_TEXT("FileResult", "%1的轨道不可能（长半轴的平方根不大于 0，或近地点低于地面）")},
    {ArchiveFault::ImpossibleTime,
     TRIVORA_TEXT("FileResult", "%1的参考时间（周数与历书时刻）超出了 GPS 时间的范围")},
    {ArchiveFault::TrailingBytes,
     TRIVORA_TEXT("FileResult", "文件头记载 %2 个历书，其后却还有数据")},
    {ArchiveFault::NotAlmanacFile, TRIVORA_TEXT("FileResult", "这不是 Trivora Plan 历书文件")},
};

// A row a fault, in the order of the enumeration, which ends with NotAlmanacFile.
constexpr bool RowsFollowTheFaults() {
    for (std::size_t i = 0; i < std::size(kFaultTexts); ++i)
        if (static_cast<std::size_t>(kFaultTexts[i].m_fault) != i)
            return false;
    return std::size(kFaultTexts) == static_cast<std::size_t>(ArchiveFault::NotAlmanacFile) + 1;
}
static_assert(RowsFollowTheFaults(), "every fault needs its row of texts, in enumeration order");

} // namespace

std::string FileResult::Reason() const {
    std::string fault = FaultText();
    if (m_status == FileStatus::Damaged && m_nRecordsComplete > 0)
        fault += texts::Arg(texts::Tr("FileResult", "；此前完整读出了 %1 个历书"),
                            {Count(m_nRecordsComplete)});
    return fault;
}

std::string FileResult::Message() const {
    const char *text = nullptr;
    switch (m_status) {
    case FileStatus::Ok:
        return {};
    case FileStatus::OpenFailed:
        text = TRIVORA_TEXT("FileResult", "无法打开文件“%1”：%2。");
        break;
    case FileStatus::ReadFailed:
        text = TRIVORA_TEXT("FileResult", "读取文件“%1”时出错：%2。");
        break;
    case FileStatus::Damaged:
        // Yuma text files are often called .alm as well: say which command reads them.
        text = m_fault == ArchiveFault::NotAlmanacFile
                   ? TRIVORA_TEXT("FileResult",
                                  "无法打开文件“%1”：%2。Yuma "
                                  "文本历书请用“导入历书文件”命令、选“Yuma 历书文件文本格式”读入。")
                   : TRIVORA_TEXT("FileResult", "文件“%1”已损坏：%2。");
        break;
    case FileStatus::WriteFailed:
        text = TRIVORA_TEXT("FileResult", "无法保存文件“%1”：%2。");
        break;
    case FileStatus::CannotHold:
        text = TRIVORA_TEXT("FileResult", "无法保存文件“%1”：%2。请另存为记录库文件。");
        break;
    case FileStatus::BadStore:
        text = TRIVORA_TEXT("FileResult", "无法打开文件“%1”：%2。");
        break;
    }
    return texts::Arg(texts::Tr("FileResult", text), {m_strPath, Reason()});
}

std::string FileResult::FaultText() const {
    switch (m_status) {
    case FileStatus::Ok:
        return {};
    case FileStatus::OpenFailed:
    case FileStatus::ReadFailed:
    case FileStatus::WriteFailed:
        return SystemReason(m_nErrno);
    case FileStatus::Damaged:
        break;
    case FileStatus::CannotHold:
        return texts::Arg(
            texts::Tr("FileResult", "历书文件只能保存 GPS 历书，不能保存其余的记录（%1）"),
            {m_strDetail});
    case FileStatus::BadStore:
        return texts::Arg(texts::Tr("FileResult", "记录库文件无法读取（%1）"), {m_strDetail});
    }
    const auto index = static_cast<std::size_t>(m_fault);
    const FaultTexts &row = kFaultTexts[index < std::size(kFaultTexts) ? index : 0];
    const std::string element =
        texts::Arg(texts::Tr("FileResult", "第 %1 个历书"), {Count(m_nRecordsComplete + 1)});
    return texts::Arg(texts::Tr("FileResult", row.m_szText),
                      {element, Count(m_nRecordsExpected), Count(m_nSchema), Count(m_nOffset)});
}
