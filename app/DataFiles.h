#pragma once
// Which files of the data folder make up one drawing: its three stroke files, its
// fills, its snapshot and thumbnail all name the drawing's key ("apple", "XAA"),
// so a drawing is moved or kept aside whole, never mixed with another's files.
#include <string>

// The drawing a file of the data folder belongs to ("drawing:" and its key), or
// the file's own name for a file of no drawing (settings, tracing stars).
std::string DataFileGroup(const std::string& fileName);
