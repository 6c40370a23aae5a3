#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

// The 16 x 16 node images of the paper settings' tree, drawn in code, by their keys.
namespace treeimages {

inline constexpr int Size = 16;

// "thisday", "OK2", "paper", "files1", "files3", "files2", "home", "word", "books".
QStringList keys();
QHash<QString, QIcon> imageList();

} // namespace treeimages
