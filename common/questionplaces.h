#pragma once

#include <QString>

// Where the document of a question lies, as path texts in the programs' Windows form ("\"
// separators, folders ending in "\"), from the question's file-name value (marker, optional
// 7-character sub-folder and "\", base name, optional suffix). Turn them into local paths with
// nativepath::resolve() or nativepath::resolveInside().
namespace questionplaces {

// The bank's copy: mdbDir & "tkdata\" & [sub-folder & "\"] & stored name & ".doc".
// `mdbDir` is the bank folder with its trailing "\".
QString bankDocument(const QString &mdbDir, const QString &value);

// The transfer-list line for the document: [sub-folder & "\"] & stored name & ".doc", relative to
// the bank's "tkdata".
QString transferLine(const QString &value);

// The station's flat copy: documentBase & ticket & "_TKDATA\" & stored name & ".doc", where
// `documentBase` is the station's program folder & "\DATALIST\". A value without a marker names
// documentBase & value & ".doc"; the empty value names nothing (empty text).
QString stationDocument(const QString &documentBase, const QString &ticket, const QString &value);

// True when the value marks a plain document ("#") or an encrypted one ("@").
bool hasMarker(const QString &value);
bool isEncrypted(const QString &value);

} // namespace questionplaces
