#pragma once

// Qt's own texts (the buttons of message boxes, the file dialog, context menus) in Chinese,
// whatever the machine's locale: the programs speak Chinese throughout, so their standard
// dialogs do too. Call once at start, after the application object exists. Returns false when
// Qt's Chinese translation file is not installed; the standard texts then stay in English.
namespace qttranslation {

bool installChinese();

} // namespace qttranslation
