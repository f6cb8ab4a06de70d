#pragma once
// The service's endpoints over the sample data folder.

#include <string>

// Serves until killed; returns non-zero when the port cannot be bound or the data is missing.
int RunService(int port, const std::string& dataFolder);
