#pragma once

// The page around the game (hosts/web/WebPage.js, linked as a JavaScript library).
extern "C" {
// Mounts the browser-backed folder and loads it; calls vantelleStorageLoaded() when done.
void vantelle_page_open_storage(const char* folder);
// Writes the folder's changes to the browser's storage.
void vantelle_page_save_storage();
// Offers `size` bytes at `bytes` to the player as a downloaded file.
void vantelle_page_download(const char* fileName, const char* mimeType, const void* bytes,
                            int size);
// Opens an address in a new tab; 0 when the browser refused (a pop-up blocker).
int vantelle_page_open_tab(const char* address);
// Makes the browser's back navigation arrive as vantelleBackPressed() instead of leaving.
void vantelle_page_catch_back_navigation();
// The size of the page's viewport in CSS pixels.
void vantelle_page_size(double* width, double* height);
// Tells the page that the game drew its first frame.
void vantelle_page_first_frame();
}
