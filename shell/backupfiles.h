// The backup files of running and ended editors in BackupDir. Each editor keeps a backup of its
// own, "KLXBACK-<id>.BK!", beside a lock file "KLXBACK-<id>.lck" it holds locked while it runs
// and a note "KLXBACK-<id>.inf" of the map it backs up (its file, then its name, a line each). A
// backup whose lock no running editor holds was left by one that did not end normally (as is a
// "KLXBACK.BK!" of older versions, which had none).
#pragma once
#include <ctime>
#include <string>
#include <vector>

// One backup left by an editor that did not end normally.
struct LEFTBACKUP {
    std::string path;      // the backup level file
    std::string mapFile;   // the file of the map it backs up, or "" when unknown
    std::string mapName;
    time_t saved;
};

// This editor's backup: claims an id whose files nobody holds or left and locks it, once a run.
// Empty when BackupDir cannot hold one.
const std::string &OwnBackupPath();
// Notes the map the backup holds (file and name), for the offer at a later start.
bool NoteOwnBackup(const char *mapFile, const char *mapName);
// Backups in BackupDir no running editor holds, newest first (this editor's own never).
std::vector<LEFTBACKUP> LeftBackups();
// Takes a left backup over as this editor's to remove: locks it so no other editor offers it.
void AdoptBackup(const LEFTBACKUP &backup);
// Removes this editor's own backup and those it adopted, with their notes and locks.
void RemoveOwnBackups();
