#pragma once
// The settings file's form is that of QSettings' INI files, sections, escapes and value forms and all,
// so QSettings reads and writes it. But QSettings on the file itself would read and replace it by its
// own rules: it waits on a pipe, reads a file of any size, replaces whatever a link names and waits
// for its lock for ever. So QSettings only ever sees a copy of the bytes in a folder the program makes
// for itself, and the file itself is read and written by the settings store.
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <string>

class QSettings;

using SettingsValues = QMap<QString, QVariant>;

// Runs the edit (none: only read) on settings in the form of the bytes, then answers the bytes as they
// stand after it and every value they hold, by its key ("Section/entry"). 0, or the system's error
// number when the copy could not be made, written or read back.
int EditSettingsIni(std::string& bytes, const std::function<void(QSettings&)>& edit, SettingsValues& values);
