# Filled in with the desktop integration (program, .desktop file, icon, metainfo).
