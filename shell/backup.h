// The timed backup of the map being edited, driven by the main window's one-minute timer, its
// dialog, and the backup file's recovery at start-up and deletion at a normal end.
#pragma once
#include "platform/windows.h"
#include <cstdint>
#include <string>

constexpr UINT_PTR BACKUP_TIMER = 999;       // the main window's one-minute timer
constexpr const char *BACKUP_FILE = "KLXBACK.BK!";   // the one backup of older versions, still offered

// Period of the backup timer in milliseconds: one minute. The tests of the whole program may
// shorten it with VARN_BACKUP_MINUTE_MS; nothing else changes with it.
UINT BackupTimerPeriod();

// Path of this editor's own backup file in BackupDir (shell/backupfiles.h), or "" when none can
// be had there.
std::string BackupFilePath();

// Called on every tick of the backup timer: counts the minute and, once the interval has passed,
// writes the map into the backup file through the Save command, leaving the map's own file, name,
// slot and flags as they were.
int16_t BackupTimerTick();

// At start-up: offers the maps of backup files left by runs that did not end normally.
void OfferBackup();
// At a normal end: removes this editor's backup file (and one it took over at the start).
void DeleteBackup();

// The Timed Backup dialog ("Backup_Dlg"): the interval in minutes and the on/off switch.
BOOL BACKUPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
