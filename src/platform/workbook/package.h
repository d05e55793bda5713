#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

// Zip archives held in memory: the container of .xlsx packages.
namespace velmor::workbook::zip {

using Entries = std::vector<std::pair<std::string, QByteArray>>;

// The files of an archive in their stored order; false when the bytes are not a readable zip.
bool read(const QByteArray& archive, Entries& out);
// A new archive with the given files, deflated; empty when libzip fails.
QByteArray write(const Entries& files);

} // namespace velmor::workbook::zip
