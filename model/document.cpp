// The document globals of document.h, their start values and their transitions.
#include "model/document.h"
#include "model/notify.h"

char Map_File[PATH_ROOM] = "[No File]";
char Map_Name[24] = "[New Map]";
int16_t Map_Num = 0;
int16_t DocModified = 0;
int16_t MapSaved = 0;
int16_t MapEmpty = 1;
int16_t FILE_MODE = 2;
int16_t OtherMap = 0;
int16_t PWallFlag = 0;

// The one write of DocModified: a change from 0 to 1 is told to the outside.
static void SetModified(int16_t modified)
{
    const bool became = DocModified == 0 && modified != 0;
    DocModified = modified;
    if (became)
        NotifyDocModified();
}

void MarkMapLoaded()
{
    MapEmpty = 0;
    SetModified(0);
    MapSaved = 1;
}

void MarkMapSaved()
{
    SetModified(0);
    MapSaved = 1;
}

void MarkMapCleared()
{
    MapEmpty = 1;
    SetModified(0);
    MapSaved = 0;
}

void MarkMapGenerated()
{
    MapEmpty = 0;
    MapSaved = 0;
    SetModified(1);
}

void MarkMapModified() { SetModified(1); }

void MarkMapReturned(int16_t saved)
{
    MapSaved = saved;
    SetModified(1);
}

void MarkMapToSave()
{
    MapSaved = 1;
    SetModified(1);
}

void RestoreDocFlags(int16_t modified, int16_t saved)
{
    MapSaved = saved;
    SetModified(modified);
}

char LastFile[PATH_ROOM] = "";
char LastMap[40] = "";
int16_t LastMapNum = 0;

char StartDir[PATH_ROOM] = "";
char BackupDir[PATH_ROOM] = "";
