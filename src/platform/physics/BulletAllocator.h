#pragma once
// Private to the physics module: the heap behind every Bullet allocation. The same few block sizes
// come and go all the time (a broadphase proxy and its tree nodes each time a pooled object enters
// or leaves the world, contact lists that are emptied and refilled every step), so freed blocks
// wait on a list per size and are handed out again rather than returned to malloc. Installed
// before the first Bullet object is made; never uninstalled.
void InstallBulletAllocator();
// Keeps blocks on the lists for this many more objects in a broadphase (fewer when negative): a
// proxy and the two tree nodes its insertion makes. A world stocks them for each object it holds
// a record of, so taking every one of them into the world at once (more than ever before, deep
// into a game) finds its blocks waiting.
void StockBroadphaseBlocks(int objects);
