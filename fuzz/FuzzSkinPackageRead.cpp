// Feeds every input to the skin package reader as the bytes of a gantry.db file. The
// digest in the header is recomputed first, as anyone crafting a package would do, so that
// the fuzzer reaches the entry table, the pictures and the manifest.
#include "SkinContainer.h"
#include "SkinPackage.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

constexpr qsizetype kDigestOffset = 16;

// Qt's image reader reports broken pictures as warnings; refused input is expected here.
void IgnoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// The entries of an accepted file account for every byte after the header and the table,
// and none breaks a limit.
void CheckEntries(const QByteArray &file, const QList<SkinContainer::Entry> &entries)
{
    qsizetype total = SkinContainer::kHeaderSize + entries.size() * SkinContainer::kEntrySize;
    for (const SkinContainer::Entry &entry : entries) {
        if (entry.name.isEmpty() || entry.name.size() >= SkinContainer::kNameBytes ||
            entry.bytes.size() > SkinContainer::kMaxEntryBytes)
            std::abort();
        total += entry.bytes.size();
    }
    if (entries.isEmpty() || entries.size() > SkinContainer::kMaxEntries || total != file.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(IgnoreMessage);
    Q_UNUSED(previous);
    QByteArray file(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (file.size() >= SkinContainer::kHeaderSize)
        file.replace(
            kDigestOffset, SkinContainer::kHeaderSize - kDigestOffset,
            QCryptographicHash::hash(QByteArrayView(file).sliced(SkinContainer::kHeaderSize),
                                     QCryptographicHash::Sha256));
    const std::optional<QList<SkinContainer::Entry>> entries = SkinContainer::Read(file);
    if (!entries)
        return 0;
    CheckEntries(file, *entries);
    SkinPackage::Read(file);
    return 0;
}
