// The freedesktop thumbnailer entry that lets file managers show a level file's first map, drawn
// by varntool beside the program. Written and removed together with the file association.
#pragma once
#include <QString>

namespace layer {

// $XDG_DATA_HOME/thumbnailers/varnmapper.thumbnailer for the MIME type, running the quoted
// program (Exec quoting of the desktop entry format) as "PROGRAM thumbnail %i %o %s"; with on
// false the entry is removed. Returns false when the file cannot be written.
bool WriteThumbnailerEntry(const QString &dataHome, const QString &mimeType, const QString &quotedProgram, bool on);

// Where the entry lives.
QString ThumbnailerPath(const QString &dataHome);

} // namespace layer
