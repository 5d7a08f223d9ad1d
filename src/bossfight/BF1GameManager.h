#pragma once
// The boss fight's coordinator: the boss's hit points (with her taunts on the way down), the start
// of the fight when the opening cut scene ends, the fighters still standing, and the end: victory
// when her hit points reach zero, defeat when nobody is left standing.
#include <vector>

#include "shell/GameSingleton.h"

class BF1Boss;
class BF1CutScene;
class BF1Player;
class BF1Student;
class BF1UI;
class UIManager;

class BF1GameManager : public GameSingleton<BF1GameManager> {
public:
    static constexpr int kRespawnBudget = 15;            // immediate respawns of the player's thrown objects
    static constexpr int kTauntPoints[] = {75, 50, 25};  // absolute hit points, whatever bossMaxHP is

    Ref<BF1CutScene> cutScene;
    Ref<BF1Player> player;
    Ref<BF1Boss> boss;
    std::vector<Ref<BF1Student>> listStudents;        // the AI pupils, in scene order
    std::vector<Ref<BF1Student>> listStudentSurvive;  // still standing, the player included
    Ref<UIManager> uimanager;
    int bossMaxHP = 100;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;  // the fighters' soft-lock checks

    int currentBossHP() const { return _currentBossHP; }
    void currentBossHP(int value);
    // The scene's own full hit points, set before the fight: both the maximum and where she starts,
    // with no taunt and no death check.
    void SetFullHP(int hp);

    void StartGame();
    void GameComplete();
    void ReviveAll();
    void AddToSurviveList(BF1Student* fighter);
    void RemoveFromSurviveList(BF1Student* fighter);

    // The fight's HUD, through the scene's HUD manager; null when the scene has none.
    BF1UI* ui() const;

private:
    Routine IERefreshBanner();

    int _currentBossHP = 100;
};
