#pragma once

#include <QString>

// The bank password: the setting "mdbpassword" in section "setting" of the server's per-user
// store, or the default below when it is absent. It is only ever read, and never logged, shown
// or written anywhere by the server.
QString bankPassword();

// The password a bank has when the setting is absent (also the one the sample bank is built with).
QString defaultBankPassword();
