// Anchors the app library so it builds even before a folder of the app has sources.
