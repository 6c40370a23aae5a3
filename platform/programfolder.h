#pragma once

#include <QString>

// The program folder: where a program keeps the files it makes (DATALIST, the score records,
// "client.ini", the station's documents). A copy that runs from a build folder or from a folder
// of its own keeps them beside its executable. The installed copy, whose executable lies in the
// install prefix's bin folder, cannot write there and uses a folder of the user's own,
// $XDG_DATA_HOME/examsystem/<program> (~/.local/share/examsystem/<program> without it).
namespace programfolder {

struct Setup
{
    // The running executable's folder.
    QString executableFolder;
    // The install prefix's bin folder; an executable there is the installed copy.
    QString installedBinFolder;
    // A file of the machine's own defaults, copied into the user's folder when the folder holds
    // no file of its name (letter case aside); empty for none.
    QString siteDefaults;
};

// The running program with the folders configured at build time; siteDefaultsName names a file
// of the system configuration folder's "examsystem" folder (/etc/examsystem/client.ini).
Setup thisProgram(const QString &siteDefaultsName = {});

// Whether the executable folder is the installed bin folder (links resolved on both sides).
bool isInstalled(const Setup &place);

// The user's folder for the installed copy of program.
QString userFolder(const QString &program);

// The program folder of program, native, without a trailing separator. The user's folder is made
// when missing and then given the site defaults when they are due; a folder that cannot be made
// is still returned, and the program's own start-up reports what it cannot write there.
QString forProgram(const QString &program, const Setup &place);

} // namespace programfolder
