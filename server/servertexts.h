#pragma once

#include <QString>

// Texts the server's windows share.
namespace servertexts {

// Title of every message box of the exam server.
inline const QString Title = QStringLiteral("Ombrel局域网考试系统 2.0");

} // namespace servertexts
