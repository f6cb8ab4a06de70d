#pragma once
// The service's web pages: the home and questions pages of the main window, the notice and its
// agreement in the notice window, and the account page the sign-in opens in a browser. Each is
// one self-contained HTML file of the data folder's pages/ (made by make_pages.py).

#include <httplib.h>

#include <filesystem>

// Reads every page and routes its address; false when a page is missing.
bool AddPageRoutes(httplib::Server& server, const std::filesystem::path& pagesFolder);
