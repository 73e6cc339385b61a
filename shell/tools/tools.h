// The entries of the tool table, one file each.
#pragma once
#include "shell/tools/tool.h"

extern const TOOLDEF EditTool, DrawTool, FillTool, LineTool, RectangleTool, CircleTool, PasteTool;
