// The document: which level file and slot the map in memory belongs to, and its state flags.
#pragma once
#include <cstddef>
#include <cstdint>

// Room of every path the editor holds: the longest path the system allows (PATH_MAX) and its NUL.
// A longer one is refused with a message, never cut.
constexpr size_t PATH_ROOM = 4096;

extern char Map_File[PATH_ROOM];   // path of the current level file, or "[No File]"
extern char Map_Name[24];     // name of the current map, "[New Map]" or "[No Map]"
extern int16_t Map_Num;       // slot 0..99 of the current map in Map_File
extern int16_t DocModified;   // 1 when the map differs from what was loaded or saved ("*" in the title)
extern int16_t MapSaved;      // 1 when Map_File/Map_Num name the real file and slot of the map
extern int16_t MapEmpty;      // 1 until a map is loaded; no timed backup while 1
extern int16_t FILE_MODE;     // map list dialog: 1 choose where to save, 2 choose what to open
extern int16_t OtherMap;      // 1: the next Open lists the maps of Map_File without a file dialog
extern int16_t PWallFlag;     // combat safe mode of the current map

// The document flags change only here, one function a transition; a transition that makes the
// map modified reports it (NotifyDocModified).
void MarkMapLoaded();      // read from its file and slot: not empty, unmodified, saved
void MarkMapSaved();       // written to its file and slot: unmodified, saved
void MarkMapCleared();     // a new empty map: empty, unmodified, never saved
void MarkMapGenerated();   // made in memory (generated, or brought back from the backup file):
                           // not empty, modified, belonging to no file yet
void MarkMapModified();    // changed in memory: modified
void MarkMapReturned(int16_t saved);   // the map from before a load came back (Undo): modified,
                                       // saved as it was then
void MarkMapToSave();      // about to be written to the file and slot it names (the timed
                           // backup's save): modified, saved
void RestoreDocFlags(int16_t modified, int16_t saved);   // as they were before a command that
                                                          // failed or only borrowed the document

extern char LastFile[PATH_ROOM];   // most recently opened or saved file, map name and slot
extern char LastMap[40];
extern int16_t LastMapNum;

extern char StartDir[PATH_ROOM];   // folder the program started from
extern char BackupDir[PATH_ROOM];  // folder of the backup files, "" when its path is too long
