#pragma once

#include <QFont>
#include <QString>

// The controls' fonts are named by their Windows family ("宋体", "Tahoma"). Where that family is
// not installed, Qt takes the next family of the list: a CJK font, so that Chinese captions draw.
QString cjkFallbackFamily();

QFont fallbackFont(const QString &family, qreal pointSize, int weight = QFont::Normal);
