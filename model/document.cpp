// The document globals of document.h, their start values and their transitions.
#include "model/document.h"

char Map_File[PATH_ROOM] = "[No File]";
char Map_Name[24] = "[New Map]";
int16_t Map_Num = 0;
int16_t DocModified = 0;
int16_t MapSaved = 0;
int16_t MapEmpty = 1;
int16_t FILE_MODE = 2;
int16_t OtherMap = 0;
int16_t PWallFlag = 0;

void MarkMapLoaded()
{
    MapEmpty = 0;
    DocModified = 0;
    MapSaved = 1;
}

void MarkMapSaved()
{
    DocModified = 0;
    MapSaved = 1;
}

void MarkMapCleared()
{
    MapEmpty = 1;
    DocModified = 0;
    MapSaved = 0;
}

void MarkMapGenerated()
{
    MapEmpty = 0;
    DocModified = 1;
    MapSaved = 0;
}

char LastFile[PATH_ROOM] = "";
char LastMap[40] = "";
int16_t LastMapNum = 0;

char StartDir[PATH_ROOM] = "";
char BackupDir[PATH_ROOM] = "";
