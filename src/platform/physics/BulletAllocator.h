#pragma once
// Private to the physics module: the heap behind every Bullet allocation. The same few block sizes
// come and go all the time (a broadphase proxy and its tree nodes each time a pooled object enters
// or leaves the world, contact lists that are emptied and refilled every step), so freed blocks
// wait on a list per size and are handed out again rather than returned to malloc. Installed
// before the first Bullet object is made; never uninstalled.
void InstallBulletAllocator();
