// The record as a .NET program declares it: the game's save file must be this class's
// BinaryFormatter stream. Built into Assembly-CSharp.dll, the code module our writer names.
using System;
using System.Collections.Generic;

#pragma warning disable 169, 414, 649  // fields are set and read through reflection only

[Serializable]
public class GameData
{
    private bool isGameStartedFirstTime;
    private int lastPlayedGameVersion;
    private int wallet;
    private int actualFoodToServe;
    private int actualWallToShow;
    private int highScore_01;
    private int gamesPlayed;
    private int foodProgress;
    private int wallProgress;
    private int foodPlayed;
    private int pancakesPlayed;
    private int piesPlayed;
    private int wafflesPlayed;
    private int pizzasPlayed;
    private int cookiesPlayed;
    private bool firstTimeBuyingFood;
    private List<int> foodOnStash = new List<int>();
    private int foodInGame;
    private List<int> stickyToppingsOnStash = new List<int>();
    private int stickyToppingsInGame;
    private List<int> wallsOnStash = new List<int>();
    private int wallsInGame;
    private bool bgMusic;
    private bool effectMusic;
    private DateTime lastDailyRewardDate;
    private int extraTipRewardDailyCounter;
    private int m_rewardsClaimed;
}
