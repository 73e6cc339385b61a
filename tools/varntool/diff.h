// varntool diff: what changed between two maps, as lines, as an image, and for git.
#pragma once

// diff FILE1 SLOT1 FILE2 SLOT2 [--png OUT.png], or git's external diff call
// diff --git PATH OLD HEX MODE NEW HEX MODE (every slot of the two files). args are the
// arguments after "diff". Returns the exit status: 0 the same, 1 they differ (always 0 for git,
// which takes any other status for a failure), 2 a bad argument or an unusable file.
int CommandDiff(int count, char **args);
