// The import of every kind of record file but the native file and Yuma text: reading one
// into a batch, and merging the batch into the document's store.
#include <algorithm>
#include <string>

#include "core/formats/rinexnav.h"
#include "core/formats/semreader.h"
#include "core/text/texts.h"
#include "plan/ruzidedoc.h"
#include "plan/storefile.h"

namespace {

// What a note of a navigation file says, %1 its count.
const char *NoteText(RinexNoteKind kind) {
    switch (kind) {
    case RinexNoteKind::SbasPassedOver:
        return TRIVORA_TEXT("RecordStore", "略过了 %1 个 SBAS 记录（SBAS 卫星不作预报）");
    case RinexNoteKind::OtherRecordsPassedOver:
        return TRIVORA_TEXT("RecordStore", "略过了 %1 个星历以外的记录");
    case RinexNoteKind::UnknownMessagePassedOver:
        return TRIVORA_TEXT("RecordStore", "略过了 %1 个不使用的电文类型的星历");
    case RinexNoteKind::UnknownSystemPassedOver:
        return TRIVORA_TEXT("RecordStore", "略过了 %1 个未知卫星系统的记录");
    case RinexNoteKind::DuplicatesDropped:
        return TRIVORA_TEXT("RecordStore", "去掉了 %1 个重复的记录");
    case RinexNoteKind::BeiDouOrbitNotOfItsNumber:
        return TRIVORA_TEXT("RecordStore",
                            "%1 个北斗记录的轨道与卫星号不符（GEO 与否），按轨道计算");
    }
    return TRIVORA_TEXT("RecordStore", "略过了 %1 个记录");
}

// Counts the records of a batch by system, each of its kind.
void CountRecords(ImportResult &result, const std::vector<BroadcastEphemeris> &records) {
    for (const BroadcastEphemeris &b : records)
        result.Count(b.sat.system, ImportedKind::Broadcast);
}
void CountRecords(ImportResult &result, const std::vector<GlonassEphemeris> &records) {
    for (const GlonassEphemeris &g : records)
        result.Count(g.sat.system, ImportedKind::Broadcast);
}
void CountRecords(ImportResult &result, const std::vector<ElementSet> &records) {
    for (const ElementSet &e : records)
        result.Count(e.sat ? std::optional(e.sat->system) : std::nullopt, ImportedKind::ElementSet);
}
void CountRecords(ImportResult &result, const std::vector<CatalogEntry> &records) {
    for (const CatalogEntry &c : records)
        result.Count(c.sat.system, ImportedKind::CatalogEntry);
}

} // namespace

void CountAlmanacs(ImportResult &result, const RecordStore::AlmanacList &batch) {
    for (const auto &a : batch)
        if (a)
            result.Count(a->Id().system, ImportedKind::Almanac);
}

void CRuZideDoc::ReadRecords(AlmanacFileKind kind, std::istream &in, ImportBatch &batch) {
    ImportResult &result = batch.m_result;
    const std::string &name = result.m_file.m_strPath;
    auto refuse = [&](long line, std::string reason) {
        result.m_nRefusalLine = line;
        result.m_strRefusal = std::move(reason);
    };
    switch (kind) {
    case AlmanacFileKind::Rinex: {
        RinexNavResult r = ReadRinexNav(in, name);
        if (!r.Ok())
            refuse(r.faultLine, r.faultDetail.empty()
                                    ? texts::Tr("RecordStore", "不是可读的 RINEX 导航文件")
                                    : r.faultDetail);
        for (const RinexNote &n : r.notes) {
            const std::string note =
                texts::Arg(texts::Tr("RecordStore", NoteText(n.kind)), {std::to_string(n.count)});
            result.m_notes.push_back(
                n.detail.empty()
                    ? note
                    : texts::Arg(texts::Tr("RecordStore", "%1：%2"), {note, n.detail}));
        }
        result.NotePassedOver(r.passedOver);
        batch.m_broadcasts = std::move(r.kepler);
        batch.m_glonass = std::move(r.glonass);
        break;
    }
    case AlmanacFileKind::Tle:
    case AlmanacFileKind::OmmXml:
    case AlmanacFileKind::OmmCsv: {
        ElementSetReadResult r = kind == AlmanacFileKind::Tle ? elementset::ReadTle(in, name)
                                 : kind == AlmanacFileKind::OmmXml
                                     ? elementset::ReadOmmXml(in, name)
                                     : elementset::ReadOmmCsv(in, name);
        if (r.error) {
            refuse(r.error->line, r.error->reason);
            break;
        }
        result.NotePassedOver(r.passedOver);
        for (const SatId &id : r.duplicateIds)
            result.m_notes.push_back(texts::Arg(
                texts::Tr("RecordStore", "不止一组星历根数带有卫星标识 %1"), {id.ToString()}));
        batch.m_elementSets = std::move(r.sets);
        break;
    }
    case AlmanacFileKind::CatalogMap: {
        CatalogMapReadResult r = elementset::ReadCatalogMap(in);
        if (r.error) {
            refuse(r.error->line, r.error->reason);
            break;
        }
        batch.m_catalog = std::move(r.entries);
        break;
    }
    case AlmanacFileKind::Sem: {
        SemReadResult r = ReadSem(in);
        if (r.error) {
            refuse(r.error->line, r.error->reason);
            break;
        }
        result.NotePassedOver(r.passedOver);
        for (CAlmanac &a : r.almanacs) {
            batch.m_almanacs.push_back(std::make_unique<CAlmanac>(a));
            batch.m_almanacs.back()->m_strFile = name;
        }
        break;
    }
    case AlmanacFileKind::Store: {
        StoreReadResult r = ReadStoreFile(in);
        if (!r.Ok()) {
            refuse(r.errorLine, r.error);
            break;
        }
        static_cast<RecordStore &>(batch) = std::move(r.contents);
        break;
    }
    case AlmanacFileKind::None:
    case AlmanacFileKind::Native:
    case AlmanacFileKind::Yuma:
        refuse(1, texts::Tr("RecordStore", "不是本程序能读取的文件"));
        break;
    }
}

ImportResult CRuZideDoc::MergeRecords(ImportBatch batch) {
    ImportResult result = std::move(batch.m_result);
    const AlmanacFileKind kind = result.m_kind;
    // What the file held, element sets named by the maps already read, so that the count is
    // by system where it can be.
    elementset::Identify(batch.m_elementSets, m_store.m_catalog);
    CountAlmanacs(result, batch.m_almanacs);
    CountRecords(result, batch.m_broadcasts);
    CountRecords(result, batch.m_glonass);
    CountRecords(result, batch.m_elementSets);
    CountRecords(result, batch.m_catalog);
    if (kind == AlmanacFileKind::Sem && !result.Refused()) {
        result.m_nRead = batch.m_almanacs.size();
        result.m_nAdded = MergeAlmanacs(batch.m_almanacs);
        result.m_nDuplicates = result.m_nRead - result.m_nAdded;
        return result;
    }
    const auto unidentified = [this] {
        return static_cast<std::size_t>(std::count_if(m_store.m_elementSets.begin(),
                                                      m_store.m_elementSets.end(),
                                                      [](const ElementSet &e) { return !e.sat; }));
    };
    const std::size_t unidentifiedBefore = unidentified();
    const std::size_t read = batch.m_almanacs.size() + batch.m_broadcasts.size() +
                             batch.m_glonass.size() + batch.m_elementSets.size() +
                             batch.m_catalog.size();
    std::size_t added = m_store.MergeNew(batch);
    if (kind == AlmanacFileKind::Store) {
        if (added > 0)
            SetModifiedFlag(true); // MergeAlmanacs updates the views
        added += MergeAlmanacs(batch.m_almanacs);
    }
    if (kind != AlmanacFileKind::Store && added > 0) {
        SetModifiedFlag(true);
        UpdateAllViews(nullptr, 0);
    }
    m_store.IdentifyElementSets();
    result.m_nUnidentified = unidentified();
    if (kind == AlmanacFileKind::CatalogMap && result.m_nUnidentified < unidentifiedBefore)
        result.m_notes.push_back(
            texts::Arg(texts::Tr("RecordStore", "卫星编号对照表标出了已载入的 %1 组星历根数"),
                       {std::to_string(unidentifiedBefore - result.m_nUnidentified)}));
    const bool setsOrMap = kind == AlmanacFileKind::Tle || kind == AlmanacFileKind::OmmXml ||
                           kind == AlmanacFileKind::OmmCsv || kind == AlmanacFileKind::CatalogMap;
    if (result.m_nUnidentified > 0 && setsOrMap)
        result.m_notes.push_back(
            texts::Arg(texts::Tr("RecordStore",
                                 "%1 组星历根数没有卫星标识，在卫星编号对照表标出之前不参与计算"),
                       {std::to_string(result.m_nUnidentified)}));
    result.m_nRead = read;
    result.m_nAdded = added;
    result.m_nDuplicates = read - added;
    return result;
}
